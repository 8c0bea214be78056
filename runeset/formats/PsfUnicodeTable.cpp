/*
 * Walks the glyph entries of a PSF table, in 16-bit or UTF-8 form, and reports each single
 * character through a callback. PlaceByCodePage listens to that walk and gives a code of the page
 * the first glyph named for its character, counting what is left over as it goes. CodeOrder::Notes
 * later turns those counts into sentences. Both walks number glyphs by counting end marks, so
 * staying in step with those marks is what keeps characters on the right glyph.
 */
#include "runeset/formats/PsfUnicodeTable.h"

#include <algorithm>

#include "runeset/formats/CharacterNotes.h"
#include "runeset/formats/Counted.h"

namespace runeset::formats {

namespace {

using Found = std::function<void(size_t glyph, char32_t character)>;

constexpr char32_t kPsf1SequenceStart = 0xFFFE, kPsf1GlyphEnd = 0xFFFF;
constexpr uint8_t kPsf2SequenceStart = 0xFE, kPsf2GlyphEnd = 0xFF;

// The UTF-8 character starting at bytes[at], moving at past it; a byte that starts no
// well-formed character is passed over and gives nothing, so the table keeps in step.
bool NextUtf8(std::span<const uint8_t> bytes, size_t& at, char32_t& character) {
    // The caller must pass an at inside bytes. On failure just the lead is consumed, so C3 FF
    // drops C3 and leaves FF to be read as the end of the glyph.
    const uint8_t lead = bytes[at++];
    size_t following = 0;
    if (lead < 0x80) {
        character = lead;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        following = 1;
        character = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        following = 2;
        character = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        following = 3;
        character = lead & 0x07;
    } else {
        return false;
    }
    if (bytes.size() - at < following) return false;
    for (size_t i = 0; i < following; ++i)
        if ((bytes[at + i] & 0xC0) != 0x80) return false;
    // C3 A9 starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
    for (size_t i = 0; i < following; ++i) character = character << 6 | (bytes[at++] & 0x3F);
    return true;
}

void ReadPsf1Table(std::span<const uint8_t> table, size_t glyphCount, const Found& found) {
    size_t glyph = 0;
    bool inSequence = false;
    for (size_t at = 0; at + 1 < table.size() && glyph < glyphCount; at += 2) {
        const char32_t character = char32_t(table[at] | table[at + 1] << 8);
        if (character == kPsf1GlyphEnd) {
            ++glyph;
            inSequence = false;
        } else if (character == kPsf1SequenceStart) {
            inSequence = true;
        } else if (!inSequence) {
            // Sequences close a glyph's entry, so after the first start mark everything up to the
            // end mark belongs to one.
            found(glyph, character);
        }
    }
}

void ReadPsf2Table(std::span<const uint8_t> table, size_t glyphCount, const Found& found) {
    size_t glyph = 0;
    bool inSequence = false;
    for (size_t at = 0; at < table.size() && glyph < glyphCount;) {
        // Marks are tested before decoding, since FE and FF occur in no UTF-8 character.
        if (table[at] == kPsf2GlyphEnd) {
            ++at;
            ++glyph;
            inSequence = false;
        } else if (table[at] == kPsf2SequenceStart) {
            ++at;
            inSequence = true;
        } else if (char32_t character = 0; NextUtf8(table, at, character) && !inSequence) {
            found(glyph, character);
        }
    }
}

}  // namespace

void ReadUnicodeTable(std::span<const uint8_t> table, size_t glyphCount, TableEncoding encoding,
                      const Found& found) {
    if (encoding == TableEncoding::Psf1)
        ReadPsf1Table(table, glyphCount, found);
    else
        ReadPsf2Table(table, glyphCount, found);
}

CodeOrder PlaceByCodePage(std::span<const uint8_t> table, size_t glyphCount, TableEncoding encoding,
                          const CodePage& codePage) {
    CodeOrder order;
    order.glyphOf.fill(CodeOrder::kNone);
    // The table names glyphs in order, so counting each glyph once needs only the last one seen;
    // nothing grows with the number of glyphs a file claims.
    constexpr size_t kNoGlyph = SIZE_MAX;
    size_t lastOnPage = kNoGlyph, lastPlaced = kNoGlyph, onPage = 0, placed = 0;
    ReadUnicodeTable(table, glyphCount, encoding, [&](size_t glyph, char32_t character) {
        const auto code = codePage.Code(character);
        if (!code) return;
        // A glyph may name several characters of the page but adds one here, because its calls
        // come in a row.
        if (glyph != lastOnPage) ++onPage;
        lastOnPage = glyph;
        // An earlier glyph holds this code; the present one still counts as on the page and may
        // yet win another code.
        if (order.glyphOf[*code] != CodeOrder::kNone) return;
        order.glyphOf[*code] = int64_t(glyph);
        if (glyph != lastPlaced) ++placed;
        lastPlaced = glyph;
    });
    std::array<bool, 256> given{};
    for (size_t code = 0; code < given.size(); ++code)
        given[code] = order.glyphOf[code] != CodeOrder::kNone;
    order.missing = MissingCharacters(codePage, given);
    // Of 512 glyphs with 300 on the page and 250 placed, 212 are dropped and 50 repeated. Glyphs a
    // short table does not reach fall among the dropped.
    order.droppedGlyphs = glyphCount - onPage;
    order.repeatedGlyphs = onPage - placed;
    return order;
}

std::vector<std::string> CodeOrder::Notes(const CodePage& codePage) const {
    std::vector<std::string> notes;
    if (const auto note = MissingCharactersNote(codePage, missing))
        notes.push_back("put the glyphs in " + codePage.Name() + " order; " + *note);
    if (droppedGlyphs > 0)
        notes.push_back("dropped " + Counted(droppedGlyphs, "glyph") +
                        (droppedGlyphs == 1 ? " that stands" : " that stand") +
                        " for no character of " + codePage.Name());
    if (repeatedGlyphs > 0)
        notes.push_back("dropped " + Counted(repeatedGlyphs, "glyph") +
                        " whose characters earlier glyphs already show");
    return notes;
}

}  // namespace runeset::formats
