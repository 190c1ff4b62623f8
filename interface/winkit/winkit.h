// The text-mode window kit of the windowed programs: screen services, windows, bar
// menus, input fields and single-key questions. It draws into video memory through the
// BIOS services only. See README.md beside this file.
#pragma once

#include "interface/winkit/field.h"
#include "interface/winkit/menu.h"
#include "interface/winkit/question.h"
#include "interface/winkit/screen.h"
#include "interface/winkit/window.h"
