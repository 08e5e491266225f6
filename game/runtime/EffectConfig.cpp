/*
 * Answers every effect name with null, since the table is empty.
 */
#include "game/runtime/EffectConfig.h"

namespace Korvane {

const EffectConfig::Config* EffectConfig::Indexer(std::string_view /*fieldName*/) { return nullptr; }

}  // namespace Korvane
