/*
 * Takes the test language from the environment and maps language codes to device numbers through
 * one small table. The same table checks the variable, as a number of 0 marks an unknown code.
 */
#include "support/test_language.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct DeviceLanguage {
    std::string_view code;
    int number;
};
constexpr DeviceLanguage kDeviceLanguages[] = {
    {"EN", 10}, {"ID", 20}, {"PT_BR", 28}, {"ES_ES", 34}};

std::string ReadTestLanguage() {
    const char* code = std::getenv("BRIGHTMOOR_TEST_LANGUAGE");
    if (!code || !*code) return {};
    if (DeviceLanguageNumber(code) == 0) {
        std::fprintf(stderr, "BRIGHTMOOR_TEST_LANGUAGE: no language %s (EN, ID, PT_BR, ES_ES)\n",
                     code);
        std::exit(2);
    }
    return code;
}

}  // namespace

std::string_view TestLanguage() {
    // Read once, on the first call; the returned view stays valid because the string is static.
    static const std::string language = ReadTestLanguage();
    return language;
}

int DeviceLanguageNumber(std::string_view code) {
    for (const DeviceLanguage& language : kDeviceLanguages)
        if (language.code == code) return language.number;
    return 0;
}
