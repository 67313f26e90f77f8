#pragma once

#include <QString>

// One-way storage of the designer's user passwords (argon2id). The
// comparison stays exact: letter case and blanks count.
namespace PasswordHash {

// The text to store for a password. Throws std::runtime_error when the
// hashing itself fails (out of memory).
QString hash(const QString &password);

// Whether a stored value is a hash made by hash() (rather than a password
// kept in plain text by an older repository, to be replaced by its hash).
bool isHashed(const QString &stored);

// Whether the typed password matches the stored value: through the hash when
// it is one, otherwise by exact comparison with the plain text.
bool matches(const QString &stored, const QString &typed);

// A random password of letters and digits, without the look-alikes 0/O and
// 1/l/I, for a freshly created administrator account.
QString generate(int length = 16);

} // namespace PasswordHash
