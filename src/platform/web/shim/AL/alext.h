// The browser's OpenAL (on Web Audio) ships no extension header. The engine names one extension's
// constant and uses it only when the extension is reported present, which it never is there.
#pragma once
#include <AL/al.h>

#ifndef AL_SOURCE_SPATIALIZE_SOFT
#define AL_SOURCE_SPATIALIZE_SOFT 0x1214
#endif
