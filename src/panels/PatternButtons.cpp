#include "panels/PatternButtons.h"

PatternButton::PatternButton() = default;
PatternButton::~PatternButton() = default;

PatternButton2::PatternButton2() = default;
PatternButton2::~PatternButton2() = default;
