/*
 * Gives the constants that LexicalModel's getters use as value keys, and the model packages'
 * folder, their texts.
 */
#include "common/config/keyboard/LexicalModel.h"

namespace common {

const String LexicalModel::LEXICAL_MODEL_ID(u"lmId");
const String LexicalModel::LEXICAL_MODEL_NAME(u"lmName");
const String LexicalModel::LEXICAL_MODEL_VERSION(u"lmVersion");
const String LexicalModel::PACKAGE_MODELS(u"models");

} // namespace common
