#pragma once

// The widget kit in one include: image cache and recolouring, fonts, look-and-feel and widgets.
#include "Fonts.h"
#include "CVMLaF.h"
#include "ResizedImageCache.h"
#include "RecolourImage.h"
#include "PopupOffsetSlider.h"
#include "LeftClickOnly.h"
#include "AttachedControl.h"
