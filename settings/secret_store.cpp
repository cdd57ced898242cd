#include "settings/secret_store.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

const char kNoStore[] = "no key store is available on this desktop";

bool MemoryAvailable(bool available, std::string& error) {
    if (!available) error = kNoStore;
    return available;
}

// QtKeychain jobs finish through the event loop: each call runs one job
// to its end before returning.
class CDesktopSecretStore : public ISecretStore {
public:
    bool Write(const std::string& key, const std::string& secret, std::string& error) override {
        QKeychain::WritePasswordJob job(kService);
        job.setTextData(QString::fromStdString(secret));
        return Run(job, key, error);
    }
    bool Read(const std::string& key, std::string& secret, std::string& error) override {
        QKeychain::ReadPasswordJob job(kService);
        secret.clear();
        if (!Run(job, key, error)) {
            if (job.error() != QKeychain::EntryNotFound) return false;
            error.clear();
            return true;
        }
        secret = job.textData().toStdString();
        return true;
    }
    bool Remove(const std::string& key, std::string& error) override {
        QKeychain::DeletePasswordJob job(kService);
        if (Run(job, key, error)) return true;
        if (job.error() != QKeychain::EntryNotFound) return false;
        error.clear();
        return true;
    }

private:
    static constexpr const char* kService = "QM-KVT";

    static bool Run(QKeychain::Job& job, const std::string& key, std::string& error) {
        if (!QCoreApplication::instance()) {
            error = kNoStore;
            return false;
        }
        job.setAutoDelete(false);
        job.setInsecureFallback(false);  // never a plain-text file instead
        job.setKey(QString::fromStdString(key));
        QEventLoop loop;
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        job.start();
        if (!finished) loop.exec();
        if (job.error() == QKeychain::NoError) return true;
        error = job.error() == QKeychain::NoBackendAvailable || job.error() == QKeychain::NotImplemented
                    ? std::string(kNoStore)
                    : job.errorString().toStdString();
        return false;
    }
};

}  // namespace

bool CMemorySecretStore::Write(const std::string& key, const std::string& secret, std::string& error) {
    if (!MemoryAvailable(available, error)) return false;
    secrets[key] = secret;
    return true;
}

bool CMemorySecretStore::Read(const std::string& key, std::string& secret, std::string& error) {
    secret.clear();
    if (!MemoryAvailable(available, error)) return false;
    auto it = secrets.find(key);
    if (it != secrets.end()) secret = it->second;
    return true;
}

bool CMemorySecretStore::Remove(const std::string& key, std::string& error) {
    if (!MemoryAvailable(available, error)) return false;
    secrets.erase(key);
    return true;
}

std::unique_ptr<ISecretStore> MakeDesktopSecretStore() { return std::make_unique<CDesktopSecretStore>(); }
