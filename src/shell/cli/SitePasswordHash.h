#pragma once

#include <QString>
#include <QStringList>

// The stored form of a password of a generated site's users (the
// application database's USUARIOS.SENHA): exactly what PHP's
// password_hash($senha, PASSWORD_DEFAULT) gives, made by the PHP that serves
// the site. Its password_verify() then accepts it whatever algorithms that PHP
// was built with, and the site library does not rehash it at the first
// sign-in. The password reaches PHP on its standard input, never on a command
// line other users could read.
namespace SitePasswordHash {

// count hashes of the same password, each with its own salt (accounts that
// share a password still get distinct hashes). Empty, with the reason in
// *error, when PHP could not make them.
QStringList make(const QString &php, const QString &password, int count, QString *error);

} // namespace SitePasswordHash
