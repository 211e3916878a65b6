// Picking the text face with fontconfig.
#include <fontconfig/fontconfig.h>

#include <array>
#include <future>
#include <mutex>
#include <string>

#include "platform/glyph_source_font.h"

namespace tsumugi {
namespace {

// After the asked family, the Japanese monospace Gothics in order of
// preference.
constexpr std::array<const char*, 6> kFallbackFamilies = {
    "MS Gothic", "IPAGothic", "IPAゴシック", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"};

// Fontconfig's handles, released in any case.
struct Pattern {
  FcPattern* p = nullptr;
  ~Pattern() {
    if (p != nullptr) FcPatternDestroy(p);
  }
};
// A configuration loaded ahead by PrepareFontConfig, taken once; one that
// was never taken (a start that ended early) is released at exit.
struct PreparedConfig {
  std::future<FcConfig*> future;
  ~PreparedConfig() {
    if (!future.valid()) return;
    if (FcConfig* config = future.get(); config != nullptr) FcConfigDestroy(config);
  }
};
std::mutex preparedMutex;
PreparedConfig prepared;

FcConfig* TakePreparedConfig() {
  std::future<FcConfig*> taken;
  {
    std::lock_guard<std::mutex> guard(preparedMutex);
    taken = std::move(prepared.future);
  }
  return taken.valid() ? taken.get() : nullptr;
}

struct Config {
  FcConfig* c = nullptr;
  Config() {
    c = TakePreparedConfig();
    if (c == nullptr) c = FcInitLoadConfigAndFonts();
  }
  ~Config() {
    if (c != nullptr) FcConfigDestroy(c);
  }
};

bool HasFamily(FcPattern* match, std::string_view family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(value)) return true;
  return false;
}

bool HasJapanese(FcPattern* match) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  // Hiragana A and the ideograph for "day".
  return FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x65e5);
}

FontFace FaceOf(FcPattern* match) {
  FontFace face;
  FcChar8* value = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
    face.file = reinterpret_cast<const char*>(value);
  if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
    face.family = reinterpret_cast<const char*>(value);
  int index = 0;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  return face;
}

Pattern Match(FcConfig* config, FcPattern* pattern) {
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  return Pattern{FcFontMatch(config, pattern, &result)};
}

}  // namespace

void PrepareFontConfig() {
  std::lock_guard<std::mutex> guard(preparedMutex);
  if (prepared.future.valid()) return;
  // Its own configuration object, so nothing else shares it while it loads.
  prepared.future = std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); });
}

FontFace FindJapaneseGothicFace(std::string_view preferredFamily) {
  Config config;
  if (config.c == nullptr) return {};
  auto byFamily = [&](std::string_view family) -> FontFace {
    if (family.empty()) return {};
    Pattern pattern{FcPatternCreate()};
    const std::string name(family);
    FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddString(pattern.p, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    Pattern match = Match(config.c, pattern.p);
    // Fontconfig always answers something; only the family asked for counts.
    if (match.p == nullptr || !HasFamily(match.p, family) || !HasJapanese(match.p)) return {};
    return FaceOf(match.p);
  };
  FontFace face = byFamily(preferredFamily);
  for (const char* family : kFallbackFamilies) {
    if (!face.file.empty()) break;
    face = byFamily(family);
  }
  if (!face.file.empty()) return face;
  // Any monospace face that has Japanese.
  Pattern pattern{FcPatternCreate()};
  FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
  FcPatternAddString(pattern.p, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(pattern.p, FC_SPACING, FC_MONO);
  Pattern match = Match(config.c, pattern.p);
  if (match.p == nullptr || !HasJapanese(match.p)) return {};
  return FaceOf(match.p);
}

}  // namespace tsumugi
