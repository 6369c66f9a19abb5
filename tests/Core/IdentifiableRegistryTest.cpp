/*
 * Checks how the registry files objects under a name and under a key made from their id, and how
 * entries go away when objects are removed or die. A table of scenarios covers the filing rules:
 * each run function changes the registry, then its check function looks at what is left. The
 * remaining tests cover lifetimes, where the object, a copy of it or the registry itself is
 * destroyed first. The registry is one shared instance, so it has to be emptied between scenarios
 * and destroyed after each test.
 */
#include "Core/IdentifiableRegistry.h"
#include "graphics/Identifiable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ombel::IdentifiableRegistry;

struct Identifiable : ombel::Identifiable
{
    Identifiable* clone() const override { return new Identifiable(*this); }
};

class IdentifiableRegistryTest : public testing::Test
{
protected:
    // Also runs after tests that have destroyed the instance themselves, so a second
    // destroyInstance has to be harmless.
    void TearDown() override { IdentifiableRegistry::destroyInstance(); }

    // Fetched anew for each test; it dangles once a test calls destroyInstance.
    IdentifiableRegistry* registry = IdentifiableRegistry::getInstance();
};

/// Two objects and what each scenario does with them.
struct RegistryCase
{
    const char* name;
    // A plain function pointer, so the lambdas cannot capture: everything they use comes in
    // through the parameters.
    void (*run)(IdentifiableRegistry&, Identifiable&, Identifiable&);
    void (*check)(IdentifiableRegistry&, Identifiable&, Identifiable&);
};

TEST_F(IdentifiableRegistryTest, FilingRules)
{
    const std::vector<RegistryCase> cases = {
        {"a later object under a taken id keeps it; the earlier one is filed again under a fresh id",
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable& b)
         {
             // Both objects claim id 5 under different names, so only the id collides.
             a.setId(5, false);
             b.setId(5, false);
             r.add("first", &a);
             r.add("second", &b);
         },
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable& b)
         {
             EXPECT_EQ(b.getId(), 5u);
             EXPECT_NE(a.getId(), 5u);
             EXPECT_EQ(r.findById(5), &b);
             EXPECT_EQ(r.findByName("second"), &b);
             EXPECT_EQ(r.findByName("first"), &a);
             EXPECT_EQ(r.findById(IdentifiableRegistry::keyOf(a.getId())), &a);
         }},
        {"the same name twice keeps the first object",
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable& b)
         {
             r.add("hero", &a);
             r.add("hero", &b);
         },
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable& b)
         {
             EXPECT_EQ(r.findByName("hero"), &a);
             // The refused object must not be half filed: its id finds nothing either.
             EXPECT_EQ(r.findById(IdentifiableRegistry::keyOf(b.getId())), nullptr);
         }},
        {"removing an object never filed changes nothing",
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable& b)
         {
             r.add("hero", &a);
             r.remove(&b);
         },
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             EXPECT_EQ(r.findByName("hero"), &a);
             EXPECT_EQ(r.findById(IdentifiableRegistry::keyOf(a.getId())), &a);
         }},
        {"a new instance after destroyInstance knows no name",
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             r.add("hero", &a);
             // From here on r refers to a destroyed registry, so this has to stay the last step.
             IdentifiableRegistry::destroyInstance();
         },
         [](IdentifiableRegistry&, Identifiable& a, Identifiable&)
         {
             IdentifiableRegistry* fresh = IdentifiableRegistry::getInstance();
             EXPECT_EQ(fresh->findByName("hero"), nullptr);
             EXPECT_EQ(fresh->findById(IdentifiableRegistry::keyOf(a.getId())), nullptr);
         }},
        {"an object without id gets a fresh one",
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             // All 64 bits set stands for "no id"; add has to replace it before it files the
             // object.
             a.setId(~std::uint64_t(0), false);
             r.add("hero", &a);
         },
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             EXPECT_NE(a.getId(), ~std::uint64_t(0));
             EXPECT_EQ(r.findById(IdentifiableRegistry::keyOf(a.getId())), &a);
         }},
        {"ids are keyed by their low 32 bits",
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             // 2^32 + 7 is 4294967303; its low 32 bits are 7, the key the check looks up.
             a.setId((std::uint64_t(1) << 32) + 7, false);
             r.add("hero", &a);
         },
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&) { EXPECT_EQ(r.findById(7), &a); }},
        {"removeByName erases the name and the id entry",
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             r.add("hero", &a);
             r.removeByName("hero");
             // A name that was never filed must be accepted without effect.
             r.removeByName("nobody");
         },
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             EXPECT_EQ(r.findByName("hero"), nullptr);
             EXPECT_EQ(r.findById(IdentifiableRegistry::keyOf(a.getId())), nullptr);
         }},
        {"remove erases the first name in name order only",
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             // Added in reverse name order, so losing "a" shows that the name decides, not the
             // order of adding.
             r.add("b", &a);
             r.add("a", &a);
             r.remove(&a);
         },
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             EXPECT_EQ(r.findByName("a"), nullptr);
             EXPECT_EQ(r.findByName("b"), &a);
         }},
        {"a null object is not filed",
         [](IdentifiableRegistry& r, Identifiable&, Identifiable&) { r.add("ghost", nullptr); },
         [](IdentifiableRegistry& r, Identifiable& a, Identifiable&)
         {
             EXPECT_EQ(r.findByName("ghost"), nullptr);
             // The name is still free: the null add did not reserve it.
             r.add("ghost", &a);
             EXPECT_EQ(r.findByName("ghost"), &a);
         }},
    };
    for (const RegistryCase& scenario : cases)
    {
        SCOPED_TRACE(scenario.name);
        Identifiable a;
        Identifiable b;
        IdentifiableRegistry* r = IdentifiableRegistry::getInstance();
        scenario.run(*r, a, b);
        // Fetched again because a scenario may have destroyed the instance that run received.
        scenario.check(*IdentifiableRegistry::getInstance(), a, b);
        // Empties the registry while a and b are still alive, so the next scenario can reuse names
        // such as "hero".
        IdentifiableRegistry::getInstance()->clear();
    }
}

TEST_F(IdentifiableRegistryTest, DestroyedObjectLeavesEveryEntry)
{
    auto object = std::make_unique<Identifiable>();
    // Read now, since the id is out of reach once the object is gone.
    const int key = IdentifiableRegistry::keyOf(object->getId());
    registry->add("hero", object.get());
    registry->add("alias", object.get());
    // Destruction has to drop both names and the id entry, whereas one remove call erases a single
    // name.
    object.reset();
    // Under the address sanitizer a dangling entry would be read here.
    EXPECT_EQ(registry->findByName("hero"), nullptr);
    EXPECT_EQ(registry->findByName("alias"), nullptr);
    EXPECT_EQ(registry->findById(key), nullptr);
}

TEST_F(IdentifiableRegistryTest, CopyOfAFiledObjectIsNotFiledAndLeavesTheOriginalFiled)
{
    Identifiable original;
    registry->add("hero", &original);
    {
        // The copy gets its own id, and its end at the closing brace must not take the original's
        // entries along.
        Identifiable copy(original);
        EXPECT_NE(copy.getId(), original.getId());
    }
    EXPECT_EQ(registry->findByName("hero"), &original);
}

TEST_F(IdentifiableRegistryTest, ObjectOutlivingTheRegistryIsDestroyedSafely)
{
    auto object = std::make_unique<Identifiable>();
    registry->add("hero", object.get());
    IdentifiableRegistry::destroyInstance();
    object.reset();
    // getInstance would create a new registry here; this call shows that the object's destructor
    // did not bring one back.
    EXPECT_EQ(IdentifiableRegistry::getExistingInstance(), nullptr);
}

} // namespace
