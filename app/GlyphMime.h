#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "commands/GlyphAccess.h"
#include "runeset/GlyphTransforms.h"

class QMimeData;

// Glyphs on the clipboard: in the editor's own types, which keep every pixel value, and as an
// image for other programs.
namespace glyphmime {

// The editor's own type: a byte for the width, one for the height, then the pixels row by row.
inline const QString kType = QStringLiteral("application/x-zeb-glyph");
// The editor's type for glyphs with their codes: for each glyph, in rising code order, a byte for
// the code, then the glyph as the own type holds it.
inline const QString kSetType = QStringLiteral("application/x-zeb-glyph-set");

// glyph in the editor's own type and as a 1:1 image, black ink on white paper (no image for a
// glyph without pixels). Sides beyond 255 are cut; missing pixels are paper.
std::unique_ptr<QMimeData> Encode(const runeset::GlyphPixels& glyph);

// glyphs (in rising code order, at least one) with their codes in the set type, the glyph of code
// current among them as Encode puts it, and a picture of all of them side by side in place of
// Encode's picture when there are several.
std::unique_ptr<QMimeData> EncodeSet(const std::vector<CodedGlyph>& glyphs, int current);

// What Decode's height asks for to keep the glyph's own height (at most 255 rows).
constexpr int kOwnHeight = -1;

// The glyph data holds, fitted to a font height rows high: rows beyond it are cut, missing
// rows are paper. Taken from the editor's own type when data holds a well-formed one, otherwise
// from an image, where a pixel is ink when it is darker than mid-grey laid on white paper (so a
// transparent one is paper), and at most 255 columns are kept. The image is decoded only here,
// and one of more than kMaxPicturePixels is refused by the size in its header before any pixel
// is decoded. Nothing when data holds neither, or an image that cannot be read or is too
// large; then problem, if given, says why in words for the user.
std::optional<runeset::GlyphPixels> Decode(const QMimeData* data, int height,
                                           QString* problem = nullptr);

// The glyphs with their codes when data holds a well-formed set, in code order, each fitted to
// the height as Decode fits one; nothing otherwise.
std::optional<std::vector<CodedGlyph>> DecodeSet(const QMimeData* data, int height);

// Whether data offers a glyph: the editor's own type, well-formed, or an image, judged by the
// formats on offer without decoding the image (which can take seconds and hundreds of MB).
bool Holds(const QMimeData* data);
// Whether data holds a well-formed set of glyphs with their codes.
bool HoldsSet(const QMimeData* data);

// The most pixels a pasted picture may have: far more than any glyph's 255 x 255, yet decoded
// in a fraction of a second and 64 MB.
constexpr qint64 kMaxPicturePixels = qint64{16} << 20;

}  // namespace glyphmime
