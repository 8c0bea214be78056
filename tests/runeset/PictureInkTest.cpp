// The one rule by which a picture's pixel becomes ink or paper.

#include <gtest/gtest.h>

#include <string>

#include "PictureInkCases.h"
#include "runeset/PictureInk.h"

namespace {

using fixture::PictureInkCase;

class PictureInk : public testing::TestWithParam<PictureInkCase> {};

TEST_P(PictureInk, IsWhatLooksDarkerThanMidGreyOnWhitePaper) {
    const PictureInkCase& colour = GetParam();
    EXPECT_EQ(runeset::IsPictureInk(colour.red, colour.green, colour.blue, colour.alpha),
              colour.ink);
}

INSTANTIATE_TEST_SUITE_P(Colours, PictureInk, testing::ValuesIn(fixture::kPictureInkCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
