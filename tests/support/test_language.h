#pragma once

#include <string_view>

/// The device language that a run of the tests draws its screens in, from the environment's
/// BRIGHTMOOR_TEST_LANGUAGE (EN, ID, PT_BR or ES_ES); empty for the device's own. An unknown code
/// ends the run at once.
std::string_view TestLanguage();

/// A language's code in the device's numbering of languages; 0 for a code that it lacks.
int DeviceLanguageNumber(std::string_view code);
