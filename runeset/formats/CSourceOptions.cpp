/*
 * Settles the bit order, letting an explicit choice win over the layout's usual one.
 */
#include "runeset/formats/CSourceOptions.h"

namespace runeset::formats {

CBitOrder BitOrderOf(const CSourceOptions& options) {
    if (options.bitOrder) return *options.bitOrder;
    return options.layout == CLayout::Rows ? CBitOrder::Msb : CBitOrder::Lsb;
}

}  // namespace runeset::formats
