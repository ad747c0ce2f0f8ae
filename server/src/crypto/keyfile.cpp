// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/keyfile.h"

#include "crypto/cipher.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaultserver {

namespace {

std::string systemError(const std::string &what, const std::string &path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

bool syncFolderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool KeyFile::exists(const std::string &path)
{
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0;
}

tl::expected<std::string, std::string> KeyFile::load(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return tl::unexpected(systemError("cannot open the key file", path));
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        return tl::unexpected("the key file " + path +
                              " is open to its group or to others; make it its owner's"
                              " alone (chmod 600) and consider the key exposed");
    }
    // One byte more than a key, so that a longer file is noticed.
    std::string key(Cipher::keySize + 1, '\0');
    std::size_t filled = 0;
    while (filled < key.size()) {
        const ssize_t got = ::read(fd, key.data() + filled, key.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (filled != Cipher::keySize) {
        OPENSSL_cleanse(key.data(), key.size());
        return tl::unexpected("the key file " + path + " does not hold a 32-byte key");
    }
    key.resize(Cipher::keySize);
    return key;
}

tl::expected<std::string, std::string> KeyFile::create(const std::string &path)
{
    std::string key(Cipher::keySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), static_cast<int>(key.size())) != 1)
        return tl::unexpected(std::string("the random generator failed"));

    // O_EXCL: never overwrite a key, and never follow a link planted where the key should go.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return tl::unexpected(systemError("cannot create the key file", path));
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                         ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // The file's name lives in its folder: without syncing that too, a power loss could leave a database
    // sealed with a key whose file is gone.
    if (!written || !syncFolderOf(path)) {
        ::unlink(path.c_str());
        return tl::unexpected(systemError("cannot write the key file", path));
    }
    return key;
}

} // namespace vaultserver
