// What an output keeps of the links it carries until it is finished: a merge of manuals
// carries hundreds of thousands, so each is kept in a few words and the places they
// point to once, however many links and sources share them.
#include <gtest/gtest.h>

#include "pdf/document/CarriedLinks.h"

namespace velmora::test {
namespace {

using velmora::pdf::CarriedLink;
using velmora::pdf::CarriedLinks;
using velmora::pdf::LinkTarget;
using velmora::pdf::Matrix;

// A manual's page of links given 8 times: 200 links a page, two to each of 100 places
// of 10 target pages (the index of a manual points to the same places again and
// again), and a web link. Every source shares its targets with the others.
TEST(CarriedLinks, LinksHoldAFewWordsEachAndThePlacesTheyPointToOnce)
{
    constexpr int kSources = 8, kPages = 10, kPlaces = 100, kLinksPerPlace = 2;
    CarriedLinks links;
    int outputPage = 0;
    long long carried = 0;
    for (unsigned long long source = 1; source <= kSources; ++source) {
        for (int page = 0; page < kPages; ++page, ++outputPage) {
            links.pageShown(source, QPDFObjGen(100 + page, 0), outputPage, Matrix{});
            for (int place = 0; place < kPlaces; ++place) {
                for (int copy = 0; copy < kLinksPerPlace; ++copy, ++carried) {
                    CarriedLink link;
                    link.rect = {72, 700.0 - place, 300, 710.0 - place};
                    link.style = "/Border [0 0 0]";
                    link.target = LinkTarget{QPDFObjGen(100 + place % kPages, 0), "/XYZ", {72, 700.0 - place, std::nullopt}};
                    links.add(source, outputPage, link);
                }
            }
            CarriedLink web;
            web.rect = {0, 0, 10, 10};
            web.uri = "https://example.org/" + std::to_string(page);
            links.add(source, outputPage, web);
            ++carried;
            links.pageEnded(outputPage, 1000 + outputPage, {});
        }
    }
    // A rectangle of four numbers and three small indexes: 48 bytes; the places, kept
    // once for all 8 sources, add less than a byte a link.
    EXPECT_LE(links.heldBytes(), static_cast<std::size_t>(carried) * 50) << links.heldBytes() / carried << " bytes a link";
}

}  // namespace
}  // namespace velmora::test
