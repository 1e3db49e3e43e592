#pragma once
// The monster house's selling window; its sale comes with the selling screen.
#include "framework/CommonTwoFrameLayer.h"

class BasecampHomeSell : public CommonTwoFrameLayer {};
