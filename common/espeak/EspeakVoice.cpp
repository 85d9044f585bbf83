/*
 * Derives a voice's id from its file path or code.
 */
#include "common/espeak/EspeakVoice.h"

namespace common {

String EspeakVoice::getVoiceId() const {
    if (mFile.isEmpty()) return mCode;
    return mFile.substring(mFile.lastIndexOf(u'/') + 1);
}

} // namespace common
