#pragma once

#include "common/media/Videos.h"
#include "common/text/String.h"

#include <memory>
#include <vector>

namespace common {

/// The pictures and videos that one generated page links to, kept by index so that the
/// page can name them by number. Both lists come into being on first use.
class CommonLinks {
public:
    CommonLinks() = default;
    virtual ~CommonLinks() = default;

    std::vector<String>& getImages();
    Videos& getVideos();

    /// Appends the picture reference and returns its index, counted from 0.
    int addImage(const String& image);
    /// Appends the video and returns its index, counted from 0.
    int addVideo(std::shared_ptr<Video> video);

    /// The picture reference at the index; "" when there is none there.
    String getImage(int index) const;

    void clearImages();
    void clearVideos();
    virtual void clear();

private:
    std::unique_ptr<std::vector<String>> mImages;
    std::unique_ptr<Videos> mVideos;
};

} // namespace common
