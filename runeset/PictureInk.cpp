#include "runeset/PictureInk.h"

namespace runeset {

namespace {

// The usual luma weights (ITU-R BT.601), in thousandths: how light the eye finds each primary.
// Pure green looks light (luma 150 of 255) and stays paper; pure red (76) and blue (29) look
// dark and are ink, as a user drawing in colour on white expects.
constexpr uint32_t kRedWeight = 299, kGreenWeight = 587, kBlueWeight = 114;
constexpr uint32_t kWeights = kRedWeight + kGreenWeight + kBlueWeight;
constexpr uint32_t kWhite = 255, kOpaque = 255;
constexpr uint32_t kMidGrey = 128;

}  // namespace

bool IsPictureInk(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    // Exact in whole numbers: the pixel's luma over alpha plus the white paper showing through,
    // both scaled by kWeights x kOpaque (at most 65 million).
    const uint32_t luma = kRedWeight * red + kGreenWeight * green + kBlueWeight * blue;
    const uint32_t shown = luma * alpha + kWeights * kWhite * (kOpaque - alpha);
    return shown < kWeights * kMidGrey * kOpaque;
}

}  // namespace runeset
