#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/resources/ResourceItems.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

TEST(ResourcesTest, ItemsLookUpByIdsAndConfigsAreAddedOnce) {
    ResourceItems items(u"C1");
    auto item = std::make_shared<ResourceItem>();
    item->setId(u"12");
    item->setReferenceId(u"x");
    items.add(item);
    EXPECT_EQ(items.getFromId(12), item);
    EXPECT_EQ(items.getFromReferenceId(0), nullptr);
    EXPECT_TRUE(item->getElements()->isType(u"Resource"));
    EXPECT_FALSE(item->hasContent());
    items.remove(item.get());
    EXPECT_EQ(items.getFromId(12), nullptr);

    ResourceConfig config;
    EXPECT_FALSE(config.hasAvailableCollections());
    auto first = config.getOrAddResourceCollectionConfigFromId(u"C1");
    EXPECT_EQ(config.getOrAddResourceCollectionConfigFromId(u"C1"), first);
    EXPECT_TRUE(first->isAvailable());
    EXPECT_FALSE(first->isDisplayed());
    EXPECT_TRUE(config.hasAvailableCollections());
}

} // namespace
} // namespace rizezivor
