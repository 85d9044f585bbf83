#pragma once

#include "common/parser/androidsdk/AndroidRepository.h"
#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

/// Reader of the Android SDK repository manifest into an AndroidRepository.
///
/// Give it the repository with setRepository, then parse the manifest through the base.
/// The repository keeps every package added, also when the parse fails half-way, and a
/// second manifest's packages are appended after the first one's. A parse without a
/// repository fails at the first package.
class AndroidRepositoryParser : public XmlParser {
public:
    AndroidRepositoryParser() = default;

    const std::shared_ptr<AndroidRepository>& getRepository() const { return mRepository; }
    void setRepository(std::shared_ptr<AndroidRepository> repository) { mRepository = std::move(repository); }

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<AndroidRepository> mRepository;
};

} // namespace common
