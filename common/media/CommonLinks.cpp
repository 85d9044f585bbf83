#include "common/media/CommonLinks.h"

namespace common {

std::vector<String>& CommonLinks::getImages() {
    if (!mImages) mImages = std::make_unique<std::vector<String>>();
    return *mImages;
}

Videos& CommonLinks::getVideos() {
    if (!mVideos) mVideos = std::make_unique<Videos>();
    return *mVideos;
}

int CommonLinks::addImage(const String& image) {
    getImages().push_back(image);
    return static_cast<int>(mImages->size()) - 1;
}

int CommonLinks::addVideo(std::shared_ptr<Video> video) {
    getVideos().add(std::move(video));
    return mVideos->size() - 1;
}

String CommonLinks::getImage(int index) const {
    if (!mImages || index < 0 || index >= static_cast<int>(mImages->size())) return String(u"");
    return (*mImages)[static_cast<std::size_t>(index)];
}

void CommonLinks::clearImages() {
    if (mImages) mImages->clear();
}

void CommonLinks::clearVideos() {
    if (mVideos) mVideos->clear();
}

void CommonLinks::clear() {
    clearImages();
    clearVideos();
}

} // namespace common
