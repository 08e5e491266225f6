/*
 * Covers the choice of a language from environment variables and the loading of localized strings
 * from XML. Parsing keeps only the dictionary of the language set beforehand, so each test sets
 * the language first. Strings arrive either directly through ParseData, which reports success at
 * once, or through ReadData, whose outcome comes as an event during a later world step.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/MemoryTextSource.h"
#include "framework/event/EventComponent.h"
#include "framework/event/LoadDictionaryFailureEventArgs.h"
#include "framework/event/LoadDictionarySuccessEventArgs.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/localization/SystemLanguage.h"

namespace {

// "Money" exists only in English, which lets the Korean case check a key that the file has but the
// current language lacks.
constexpr const char* kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Game.Name" Value="Korvane"/>
    <String Key="Money" Value="{0} coins"/>
  </Dictionary>
  <Dictionary Language="Korean">
    <String Key="Game.Name" Value="코르바네"/>
  </Dictionary>
</Dictionaries>)";

}  // namespace

TEST(SystemLanguage, FromTheLocaleEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        fw::Language expected;
    };
    // Each row is a complete environment: a variable that is not listed counts as unset.
    const Case cases[] = {
        {{{"LANG", "zh_CN.UTF-8"}}, fw::Language::ChineseSimplified},
        {{{"LANG", "zh_TW.UTF-8"}}, fw::Language::ChineseTraditional},
        {{{"LANG", "zh_HK"}}, fw::Language::ChineseTraditional},
        {{{"LANG", "zh-Hant"}}, fw::Language::ChineseTraditional},
        {{{"LANG", "zh"}}, fw::Language::ChineseSimplified},
        {{{"LANG", "ko_KR.UTF-8"}}, fw::Language::Korean},
        {{{"LANG", "ko"}}, fw::Language::Korean},
        {{{"LANG", "en_GB.UTF-8"}}, fw::Language::English},
        {{{"LANG", "ja_JP.UTF-8"}}, fw::Language::Japanese},
        {{{"LANG", "pt_BR"}}, fw::Language::PortugueseBrazil},
        {{{"LANG", "xx_YY"}}, fw::Language::English},
        {{}, fw::Language::English},
        {{{"LANG", "C"}}, fw::Language::English},
        // Precedence: LANGUAGE (first entry), then LC_ALL, LC_MESSAGES, LANG; "C" is skipped.
        {{{"LANGUAGE", "ko:en"}, {"LANG", "zh_CN"}}, fw::Language::Korean},
        {{{"LC_ALL", "zh_TW"}, {"LC_MESSAGES", "ko"}, {"LANG", "en"}}, fw::Language::ChineseTraditional},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "ko_KR"}}, fw::Language::Korean},
        {{{"LANGUAGE", ""}, {"LANG", "zh_SG.GB2312"}}, fw::Language::ChineseSimplified},
    };
    for (const Case& c : cases) {
        // Returns null for an unset variable, as the C getenv does, which keeps it apart from one
        // set to an empty text. The returned pointer stays valid because the row outlives the
        // call.
        const auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        // Spells out the row's variables so that a failed expectation shows which case it was.
        for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
        EXPECT_EQ(fw::SystemLanguage::FromEnvironment(getenv), c.expected) << described;
    }
}

TEST(Localization, TakesOnlyTheCurrentLanguageAndReportsMissingKeys) {
    eng::World world;
    auto* l10n = eng::GameObject::Create("Framework")->AddComponent<fw::LocalizationComponent>();
    l10n->SetLanguage(fw::Language::Korean);
    ASSERT_TRUE(l10n->ParseData(kXml));
    EXPECT_EQ(l10n->GetString("Game.Name"), "코르바네");
    EXPECT_FALSE(l10n->HasRawString("Money"));
    // A missing key gives a visible marker followed by the key, not an empty text.
    EXPECT_EQ(l10n->GetString("Money"), "<NoKey>Money");

    // The Korean "Game.Name" has to go first, because parsing refuses a key that is already
    // present, as the repeated parse below shows.
    l10n->RemoveAllRawStrings();
    l10n->SetLanguage(fw::Language::English);
    ASSERT_TRUE(l10n->ParseData(kXml));
    EXPECT_EQ(l10n->GetString("Game.Name"), "Korvane");
    // The argument replaces "{0}" in "{0} coins".
    EXPECT_EQ(l10n->GetString("Money", 12), "12 coins");
    EXPECT_EQ(l10n->DictionaryCount(), 2);

    std::string error;
    // The same file parsed twice in one language fails, and the error names the key that clashed.
    EXPECT_FALSE(l10n->ParseData(kXml, error, "Again.xml"));  // keys already present
    EXPECT_NE(error.find("Game.Name"), std::string::npos) << error;
    // The XML is cut off inside a tag. The name passed as the last argument has to appear in the
    // error, so that the bad file can be found.
    EXPECT_FALSE(l10n->ParseData("<Dictionaries><Dictionary", error, "Broken.xml"));
    EXPECT_NE(error.find("Broken.xml"), std::string::npos) << error;
}

TEST(Localization, ReadDataFiresEventsWithTheUserData) {
    eng::World world;
    auto texts = std::make_shared<fw::MemoryTextSource>();
    // Only the English path is added, so the Korean read below has no text to find and must take
    // the failure route.
    texts->Add("Assets/Localization/English/Dictionaries/Default.xml", kXml);
    auto* go = eng::GameObject::Create("Framework");
    go->AddComponent<fw::FrameworkRoot>()->SetTextSource(texts);
    auto* events = go->AddComponent<fw::EventComponent>();
    auto* l10n = go->AddComponent<fw::LocalizationComponent>();
    l10n->SetLanguage(fw::Language::English);
    std::vector<std::string> log;
    fw::UserData seen;
    events->Subscribe(fw::LoadDictionarySuccessEventArgs::EventId, fw::EventHandler([&](eng::Object*, const fw::EventArgs& e) {
                          log.push_back("success");
                          // The cast relies on the subscription: this handler is registered only
                          // under the success id.
                          seen = static_cast<const fw::LoadDictionarySuccessEventArgs&>(e).userData;
                      }));
    events->Subscribe(fw::LoadDictionaryFailureEventArgs::EventId, fw::EventHandler([&](eng::Object*, const fw::EventArgs& e) {
                          log.push_back("failure " + static_cast<const fw::LoadDictionaryFailureEventArgs&>(e).dictionaryAssetName);
                      }));
    struct Marker : fw::Referenceable {};
    auto marker = std::make_shared<Marker>();
    // The marker goes in as user data and is compared by pointer at the end, so the event must
    // carry the same object.
    l10n->ReadData("Assets/Localization/English/Dictionaries/Default.xml", 0, marker);
    l10n->ReadData("Assets/Localization/Korean/Dictionaries/Default.xml");
    // ReadData has returned but its strings are not there yet; they appear with the step below.
    EXPECT_FALSE(l10n->HasRawString("Game.Name"));
    world.Step(1 / 60.f);
    // One step answers both reads in the order they were asked, and the failed one does not
    // disturb the other.
    EXPECT_EQ(log, (std::vector<std::string>{"success", "failure Assets/Localization/Korean/Dictionaries/Default.xml"}));
    EXPECT_EQ(seen, marker);
    EXPECT_EQ(l10n->GetString("Game.Name"), "Korvane");
}
