#pragma once
// The real dialogs live in core/gui, shared with the updater.

#include "core/gui/dialoge.h"
