// The text-mode window kit of the windowed programs: screen services, windows, bar
// menus, input fields and single-key questions. It draws into video memory through the
// BIOS services only. See README.md beside this file.
#pragma once

#include "platform/winkit/field.h"
#include "platform/winkit/menu.h"
#include "platform/winkit/question.h"
#include "platform/winkit/screen.h"
#include "platform/winkit/window.h"
