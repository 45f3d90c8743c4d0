/*
 * Finds and keeps secrets through libsecret's synchronous calls, and holds the store that is in
 * use for this boot. Both calls block until the service answers. A `GError` from either goes to
 * `Refuse`, which turns it into the exception that callers see.
 */
#include "engine/device/secret_store.h"

#include <libsecret/secret.h>

#include "base/boot.h"

namespace {

/// Secrets of this game go by one attribute, the name that the game gives them.
const SecretSchema kSchema = {
    "io.brightmoor.Secret", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// Throws `Unreachable` with the service's reason, and frees it.
void Refuse(GError* error) {
    // Copied before the error is freed, as the message goes with it.
    const std::string reason = error->message;
    g_error_free(error);
    throw SecretStore::Unreachable(reason);
}

/// Through libsecret, over the session's message bus.
class DesktopSecrets final : public SecretStore {
public:
    std::optional<std::string> Find(const std::string& name) override {
        GError* error = nullptr;
        gchar* secret =
            secret_password_lookup_sync(&kSchema, nullptr, &error, "name", name.c_str(), nullptr);
        if (error) Refuse(error);
        // Null without an error is an ordinary answer: nothing is kept under this name.
        if (!secret) return std::nullopt;
        std::string found = secret;
        // The text belongs to the caller and has to be given back through this function, which
        // also clears it.
        secret_password_free(secret);
        return found;
    }

    void Keep(const std::string& name, const std::string& label,
              const std::string& secret) override {
        GError* error = nullptr;
        // The attribute pairs end at the last null.
        const gboolean kept = secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT,
                                                         label.c_str(), secret.c_str(), nullptr,
                                                         &error, "name", name.c_str(), nullptr);
        if (error) Refuse(error);
        if (!kept) throw Unreachable("the secret service kept nothing");
    }
};

struct Chosen {
    // Making the default contacts no service; only `Find` and `Keep` do.
    std::shared_ptr<SecretStore> service = std::make_shared<DesktopSecrets>();
};

}  // namespace

SecretStore& SecretStore::Current() {
    return *PerBoot<Chosen>().service;
}

void SecretStore::Use(std::shared_ptr<SecretStore> service) {
    PerBoot<Chosen>().service = std::move(service);
}
