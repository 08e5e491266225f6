#pragma once
#include <functional>
#include <string_view>

#include "framework/base/Language.h"

namespace fw {

/// The player's language as the system reports it, from the locale environment variables.
struct SystemLanguage {
    /// Looks up an environment variable; null when unset.
    using Getenv = std::function<const char*(const char*)>;

    /// LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG: the first one set to something
    /// other than "C" or "POSIX" decides; English when none does.
    static Language FromEnvironment();
    static Language FromEnvironment(const Getenv& getenv);
    /// A locale name ("zh_CN.UTF-8", "pt-BR", "ko", "sr@latin") to a language. Chinese is
    /// Simplified for CN, SG, "Hans" or no region, Traditional for TW, HK, MO and "Hant".
    /// Unknown languages are English.
    static Language FromLocale(std::string_view locale);
};

}  // namespace fw
