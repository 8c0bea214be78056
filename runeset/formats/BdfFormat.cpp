/*
 * Ties the BDF reader and writer to the FontFormat interface, converting between bytes and text on
 * the way.
 */
#include "runeset/formats/BdfFormat.h"

#include "runeset/formats/BdfReader.h"
#include "runeset/formats/BdfWriter.h"

namespace runeset::formats {

std::string_view BdfFormat::Name() const { return "bdf"; }

std::vector<std::string_view> BdfFormat::Extensions() const { return {".bdf"}; }

bool BdfFormat::CanRead() const { return true; }

bool BdfFormat::CanWrite() const { return true; }

DecodedFont BdfFormat::Decode(std::span<const uint8_t> bytes) const {
    // The reader works on a view of bytes, not a copy, so they must stay alive until Read returns.
    return BdfReader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).Read();
}

EncodedFont BdfFormat::Encode(EZEB& font, std::string_view stem) const {
    const std::string text = BdfWriter(font, stem).Write();
    // Copies the text character by character, with no terminating null.
    return {std::vector<uint8_t>(text.begin(), text.end()), {}};
}

}  // namespace runeset::formats
