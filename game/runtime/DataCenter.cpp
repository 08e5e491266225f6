/*
 * Sets up and tears down the message center, clearing its chains in `Dispose`.
 */
#include "game/runtime/DataCenter.h"

namespace Korvane {

DataCenter::DataCenter() = default;
DataCenter::~DataCenter() = default;

void DataCenter::Dispose() { m_chains.Clear(); }

}  // namespace Korvane
