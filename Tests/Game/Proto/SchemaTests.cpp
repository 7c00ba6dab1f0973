/*
 * Pins the wire bytes, file identity, decoding limits and hashes of the game's generated protobuf
 * messages. Most tests pair a JSON text with the hex of the same message; the spaces in the hex
 * only set fields apart. The later tests work on bytes directly: they decode, look at what was
 * unknown and encode again. The tests share no state and can run in any order.
 */
#include "Engine/Proto/Equality.h"
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/Wire.h"
#include "Game/Proto/common.pb.h"
#include "Game/Proto/configuration.pb.h"
#include "Game/Proto/in_app_purchase.pb.h"
#include "Game/Proto/patch_data.pb.h"
#include "Game/Proto/rpc.pb.h"
#include "Game/Proto/save.pb.h"
#include "Tests/Engine/Proto/Support/SchemaChecks.h"

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine::Proto;
using namespace zevo::platform::proto;
using namespace zevo::server::proto;
using namespace zevo::tolvane::proto;

TEST(GameSchemas, KeepTheirPublishedShape)
{
    // A message type serves here only as a handle to the schema file that declares it. Four files
    // are held by an exact size, so an edit that changes that size must change the number too; the
    // other three are held by name alone.
    EXPECT_EQ(PublishedSize(*CardDefinition::descriptor()->file()), 12530u);
    EXPECT_EQ(PublishedSize(*CardBoost::descriptor()->file()), 2967u);
    EXPECT_EQ(PublishedSize(*StringIntPair::descriptor()->file()), 3955u);
    EXPECT_EQ(PublishedSize(*InAppPurchaseData::descriptor()->file()), 6836u);
    EXPECT_EQ(Configuration::descriptor()->file()->name(), "zevo/platform/configuration.proto");
    EXPECT_EQ(RpcRequest::descriptor()->file()->name(), "zevo/server/rpc.proto");
    EXPECT_EQ(SaveFile::descriptor()->file()->name(), "zevo/tolvane/save.proto");
}

TEST(GameSchemas, EncodeTheConfiguration)
{
    // Fields that are set but empty still take a tag and a zero length, as "0a00" does for the
    // name. Tags above field 15 need two bytes: 82 01 is 2 + 128 = 130, which is field 16 with
    // wire type 2. Each loading tip repeats its own tag, aa06.
    ExpectForms(Configuration(),
                R"({ "name": "", "multiplayer": { }, "web": { }, "supportDesk": { }, "loadingTips": [ "a", "b" ], )"
                R"("projectSettings": { "canvas": { } }, "transitionMaps": [ "m" ] })",
                "0a00 820100 ba0100 ba0200 aa060161 aa060162 fa06024200 8207016d");
    ExpectForms(AndroidConfiguration(), R"({ "versionCode": 1, "storeUrl": "x", "scriptingDefineSymbols": [ "A" ] })",
                "0801 5a0178 620141");
    // False is written out as 1800, so a field set to its default stays distinct from one that was
    // never set.
    ExpectForms(GameConfiguration(), R"({ "skipTapToContinue": false })", "1800");
    ExpectForms(ResolutionConfiguration(), R"({ "orientation": 5 })", "0805");
}

TEST(GameSchemas, EncodeWhatServersExchange)
{
    // A negative id is sign-extended to 64 bits, so -1 takes ten varint bytes. The content is
    // bytes, which JSON holds as base64: "YWJj" is abc, 61 62 63.
    ExpectForms(RpcPackage(), R"({ "id": -1, "type": "login", "content": "YWJj" })",
                "08ffffffffffffffffff01 12056c6f67696e 1a03616263");
    ExpectForms(RpcRequest(), R"({ "accessTokenRequest": { "payload": "" }, "resVersion": "", "cacheKey": "" })",
                "22021a00 6a00 aa0100");
    ExpectForms(PatchDataResponse(), R"({ "files": [ { "name": "a" } ], "useGzip": false, "gzipPayload": "" })",
                "1a030a0161 5800 6200");
}

TEST(GameSchemas, EncodeTheSave)
{
    // A list with one empty message still writes an entry of length zero, which keeps the element
    // count.
    ExpectForms(SaveFile(),
                R"({ "playerInfo": { }, "debugPerkCount": 0, "playerLoadouts": [ { } ], "genericDataProgress": { }, )"
                R"("mapSaveData": [ { } ], "cardUsageStats": { }, "transactions": [ { } ] })",
                "0a00 4800 6a00 aa0100 fa0100 ca0200 a20300");
    ExpectForms(BackUpData(), R"({ "campaignProgress": { }, "consumableItems": [ { } ], "genericDataProgress": { } })",
                "0a00 3a00 5a00");
    ExpectForms(PlayerInfo(), R"({ "socialId": "", "gold": 0, "userExp": 1, "createdClientVersion": "" })",
                "2200 6000 880101 820200");
    ExpectForms(CampaignProgress::LevelProgress(), R"({ "finish": false, "perfect": true })", "1800 2001");
}

TEST(GameSchemas, EncodeCardsAndTheShip)
{
    // PHYSICAL is the enum's zero and is still written, as 2000. The build limits are packed
    // behind one tag and a length of 4: 01, 02, then 300 as ac 02, since 44 + 2 * 128 = 300.
    ExpectForms(CardDefinition(),
                R"({ "affinity": "PHYSICAL", "portraitImage": "", "tower": { "buildLimits": [ 1, 2, 300 ] }, )"
                R"("cardInfo": { }, "modulePath": "", "hide": false })",
                "2000 3a00 6206 22040102ac02 7a00 c20200 980600");
    ExpectForms(CardAwakenCost(), R"({ "level": 3, "card": "x", "item5Num": 1 })", "0803 220178 7001");
    ExpectForms(LevelProgressionData(), R"({ "level": 2, "rewards": [ { "key": "g", "value": 5 } ] })",
                "0802 1a050a01671005");
    ExpectForms(CardInfo::StatsBar(), R"({ "icon": "", "fillAmount": 1 })", "0a00 11000000000000f03f");
    // Negative zero keeps its sign bit, 00000080 in little-endian order, so the -0 must not be
    // read as an integer zero.
    ExpectForms(UnitUpgrade(), R"({ "health": 1, "damage": -0 })", "0d0000803f 1500000080");
    ExpectForms(CardSkinDefinition::Skin(), R"({ "overwriteAffinity": "PHYSICAL" })", "800200");
    ExpectForms(CardBoost(), R"({ "cardType": { "cardType": "Hero", "cardSlotBoost": 2 }, "cardLevelBoost": 1 })",
                "1204 08011002 1801");
    ExpectForms(ShipTalentDefinition(), R"({ "name": "a", "description2": "", "upgrades": [ "u" ], "rarity": "b" })",
                "0a0161 2200 420175 7a0162");
}

TEST(GameSchemas, EncodeLinksAndTheShop)
{
    ExpectForms(PageNavigationEntry(), R"({ "heroCardPage": { "cardName": "abc", "tab": "PROMOTE" } })",
                "5a07 0a03616263 1001");
    ExpectForms(PageNavigationEntry(), R"({ "loadoutPage": { "campaign": { "challengeMode": false } } })",
                "d20104 0a021800");
    // Lengths nest from the inside out: the empty shop page takes 3 bytes, the button's entry
    // around it 5, and that is the length after ea01.
    ExpectForms(PageNavigationEntry(), R"({ "itemNavigationPage": { "goButtonNavigation": { "shopPage": { } } } })",
                "ea0105 2203 820100");
    ExpectForms(InAppPurchaseData(),
                R"({ "dealGroups": [ { } ], "bundleDefinitions": [ { } ], "saleDefinition": { } })", "3200 3a00 4200");
    ExpectForms(InAppPurchaseData::CampaignSaleBundle(), R"({ "enableFilter": { }, "unlockProgress": 1 })",
                "920100 b80101");
}

TEST(GameSchemas, ReadOneBundleShapeAsAnother)
{
    // The shop's bundle shapes share their field numbers, so an offer stored in one shape reads in another; what the
    // reader lacks, or holds with another wire type, is carried along after its own fields.
    using Shop = InAppPurchaseData;
    const Shop::LimitedBundles limited;
    const Shop::SaleBundle sale;
    const Shop::CampaignSaleBundle campaign;
    struct Case {
        std::string hex;
        std::vector<const google::protobuf::Message*> readers;
        // Counts top-level fields only; anything unknown inside an item or a filter would not show
        // here.
        int unknown;
    };
    for (const Case& c : {
             // A sale bundle: id, price 2, discount 0.5, an item, a filter, an asset.
             Case{"0a0161 190000000000000040 21000000000000e03f 42021001 920100 a2010178", {&limited, &campaign}, 0},
             // A daily trial bundle: id, price 2, a card, an item.
             Case{"0a0161 190000000000000040 3a0163 42021001", {&limited, &sale, &campaign}, 0},
             // A limited bundle's pip flag and override id: the campaign sale bundle reserves 12, and its 23 is a
             // number, not a text.
             Case{"6001 ba010178", {&campaign}, 2},
         }) {
        for (const google::protobuf::Message* reader : c.readers) {
            SCOPED_TRACE(reader->GetTypeName() + " " + c.hex);
            const std::unique_ptr<google::protobuf::Message> read(reader->New());
            Decode(WireBytes(c.hex), *read);
            EXPECT_EQ(read->GetReflection()->GetUnknownFields(*read).field_count(), c.unknown);
            // Known fields are written before unknown ones, so the bytes return in the same order
            // only because each case is wholly known or wholly unknown to its reader.
            EXPECT_EQ(Encode(*read), WireBytes(c.hex));
        }
    }
}

TEST(GameSchemas, CarryRetiredFieldsAlong)
{
    // Field 1 is unknown to this message, so its 0805 comes back after the known field 2, although
    // it was read first.
    EXPECT_EQ(Encode(Decode<PageNavigationEntry::MinePage>(WireBytes("0805 1003"))), WireBytes("1003 0805"));
}

TEST(GameSchemas, DecodeLinksOnlyToAHundredLevels)
{
    // Each link is two levels: the page and the entry behind its button.
    const auto chain = [](int links) {
        PageNavigationEntry first;
        // Walks down from the outermost entry, which owns all the others. The mutable calls create
        // each level even though it stays empty.
        for (PageNavigationEntry* last = &first; links > 0; --links)
            last = last->mutable_item_navigation_page()->mutable_go_button_navigation();
        return Encode(first);
    };
    // 50 links make exactly 100 levels and pass; 51 make 102 and must throw.
    EXPECT_NO_THROW(Decode<PageNavigationEntry>(chain(50)));
    EXPECT_THROW(Decode<PageNavigationEntry>(chain(51)), std::runtime_error);
}

TEST(GameSchemas, HashFloatsAsDoublesAndListedZerosAlike)
{
    // 0x3FF00000 is the upper half of 1.0 as a double; the bits of the float would give
    // 0x3F800000.
    EXPECT_EQ(Hash(FromJson<UnitUpgrade>(R"({"health":1})")), 0x3FF00000);
    // Two equal values cancel out, as they do under exclusive or, and leave only a small
    // remainder.
    EXPECT_EQ(Hash(FromJson<UnitUpgrade>(R"({"health":1,"damage":1})")), 2);
    EXPECT_EQ(Hash(FromJson<PowerIndexParameters>(R"({"awakenFactors":[-0.0]})")), 1);
    // Outside a list the sign of a negative zero has to count, unlike in the listed case above.
    EXPECT_NE(Hash(FromJson<PowerIndexParameters>(R"({"cardLevelFactor":-0.0})")), 0);
}

} // namespace
} // namespace ZEVO::Testing
