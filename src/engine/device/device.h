#pragma once

#include <string>

#include "base/boot.h"

/// What the machine says of itself, and its small effects. A test may overwrite the facts.
class Device : public Singleton<Device> {
public:
    /// The platform's numbers for the languages that the game tells apart.
    enum Language { kEnglish = 10, kChineseSimplified = 40, kChineseTraditional = 41 };

    Device();

    /// Random, and the same at every start of this installation.
    const std::string& Id();

    /// Opens a web address in the user's browser. Anything but http and https is refused.
    bool OpenAddress(const std::string& address);
    /// A desktop has no motor; the count shows that it was asked.
    void Vibrate() { ++vibrations; }

    std::string name;
    std::string model = "PC";
    std::string type = "Desktop";
    std::string systemFamily;
    std::string systemVersion;
    std::string processor;
    int processorMegahertz = 0;  // 0 where the machine does not say
    int memoryMegabytes = 0;
    /// Read from the window's drawing context, which is made before the game boots: empty and 0
    /// with no window, and 0 where the driver keeps its memory to itself.
    std::string graphicsName;
    int graphicsMegabytes = 0;
    int language = kEnglish;
    /// True on an offline machine too, since the server may be on it.
    bool networkReachable = true;
    /// Keeps the desktop's screen saver off while the window is open, from the next frame.
    bool keepScreenAwake = false;
    int vibrations = 0;
    /// Hands an address to the browser.
    bool (*browser)(const std::string& address);

private:
    std::string id;
};
