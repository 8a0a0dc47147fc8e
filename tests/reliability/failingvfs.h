#pragma once

// A disk that fails on purpose, for tests only: a database engine file system that passes
// every call through to the default one and fails the N-th write, sync or truncate after it
// is armed, with a full disk or an I/O error, once or from then on. Installed as the default,
// so every connection opened afterwards goes through it.
namespace failingvfs {

enum class Fault { DiskFull, IoError };
enum class Span { Once, FromThenOn };

void install();
// Fails the n-th (from 1) write, sync or truncate from now on.
void arm(int n, Fault fault, Span span);
void disarm();
// The writes, syncs and truncates since the last reset, failed ones included.
int operations();
void resetCount();
// How many calls were failed since it was armed.
int failures();

} // namespace failingvfs
