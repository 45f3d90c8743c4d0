#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

/// The desktop's keeper of secrets, outside the application's folders, where a user's session runs
/// one. A secret goes by a name of the application's choosing.
class SecretStore {
public:
    /// No service answered; nothing was read or kept.
    class Unreachable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    virtual ~SecretStore() = default;

    /// What is kept under `name`, or nothing. Throws `Unreachable`.
    virtual std::optional<std::string> Find(const std::string& name) = 0;
    /// Keeps `secret` under `name` in place of what was there, shown to the user as `label`. Throws
    /// `Unreachable`.
    virtual void Keep(const std::string& name, const std::string& label,
                      const std::string& secret) = 0;

    /// This boot's: the desktop's, unless `Use` put another in its place.
    static SecretStore& Current();
    static void Use(std::shared_ptr<SecretStore> service);
};
