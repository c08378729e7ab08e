// The SDL host's view of a dialog: a borderless window showing its bitmap and
// its texts, redrawn whenever a control changes.
#pragma once

#include "host/host.h"
#include "win32/dialog.h"

namespace platform {

DialogView* SdlOpenDialog(const Dialog& dialog, int x, int y);
void SdlDrawDialog(DialogView* view, const Dialog& dialog);
void SdlCloseDialog(DialogView* view);

}  // namespace platform
