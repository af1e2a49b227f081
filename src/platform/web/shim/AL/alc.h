// The browser's OpenAL header names no calling convention for pointers to its functions.
#pragma once
#include_next <AL/alc.h>

#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif
