// Where secrets such as the database password are kept instead of the
// settings files: the desktop key store, or a store in memory for tests.
#pragma once

#include <map>
#include <memory>
#include <string>

class ISecretStore {
public:
    virtual ~ISecretStore() = default;
    // Each returns false and a reason for the user when the store cannot do
    // it (no key store on this desktop, access refused).
    virtual bool Write(const std::string& key, const std::string& secret, std::string& error) = 0;
    // A key never written gives true and an empty secret.
    virtual bool Read(const std::string& key, std::string& secret, std::string& error) = 0;
    virtual bool Remove(const std::string& key, std::string& error) = 0;
};

// Keeps secrets in memory; `available` false behaves like a desktop
// without a key store.
class CMemorySecretStore : public ISecretStore {
public:
    bool available = true;
    std::map<std::string, std::string> secrets;

    bool Write(const std::string& key, const std::string& secret, std::string& error) override;
    bool Read(const std::string& key, std::string& secret, std::string& error) override;
    bool Remove(const std::string& key, std::string& error) override;
};

// The desktop key store (Secret Service or KWallet) through QtKeychain.
// Needs a running QCoreApplication; without one, or without a key store
// service, every call fails with a reason.
std::unique_ptr<ISecretStore> MakeDesktopSecretStore();

// The key under which the database password is kept.
inline const std::string kDatabasePasswordKey = "database-password";
