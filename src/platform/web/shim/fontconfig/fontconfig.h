// A browser has no installed fonts to ask for: the web build packs its fonts into the data file
// and names them by path, so every family lookup finds nothing.
#pragma once

using FcChar8 = unsigned char;
struct FcConfig;
struct FcPattern;
enum FcResult { FcResultMatch, FcResultNoMatch };
enum FcMatchKind { FcMatchPattern };
#define FC_FAMILY "family"
#define FC_FILE "file"
#define FC_INDEX "index"

inline FcConfig* FcInitLoadConfigAndFonts() { return nullptr; }
inline void FcConfigDestroy(FcConfig*) {}
inline FcPattern* FcPatternCreate() { return nullptr; }
inline void FcPatternDestroy(FcPattern*) {}
inline bool FcPatternAddString(FcPattern*, const char*, const FcChar8*) { return false; }
inline bool FcConfigSubstitute(FcConfig*, FcPattern*, FcMatchKind) { return false; }
inline void FcDefaultSubstitute(FcPattern*) {}
inline FcPattern* FcFontMatch(FcConfig*, FcPattern*, FcResult* result) {
  *result = FcResultNoMatch;
  return nullptr;
}
inline FcResult FcPatternGetString(FcPattern*, const char*, int, FcChar8**) { return FcResultNoMatch; }
inline FcResult FcPatternGetInteger(FcPattern*, const char*, int, int*) { return FcResultNoMatch; }
