// A page of the framebuffer as an indexed-colour PNG file, with the palette
// of the adapter that drew it.
#pragma once

#include <string>

#include "pictures/write_result.h"
#include "platform/framebuffer.h"

using PngResult = WriteResult;

// Writes page (0 or 1) of screen to path. Fails, with a reason, when the page
// does not exist (no graphics, a one-page adapter) or the file cannot be written;
// what path names is never removed, even when writing it failed half-way.
PngResult Write_Png(const std::string& path, const Framebuffer& screen, int page);
