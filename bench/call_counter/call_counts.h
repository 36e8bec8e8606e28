#pragma once

// The calls counted on the benchmark's network folder, by kind. Every call there is one
// round trip over a share (a local seek is none and is not counted).
extern "C" {

struct QorCallCounts {
  long open;    // open, openat, openat2, fopen, opendir
  long stat;    // stat, lstat, fstat, fstatat, statx, access
  long read;    // read, pread
  long write;   // write, pwrite, ftruncate
  long lock;    // fcntl locks, flock
  long close;
  long rename;  // rename, renameat, renameat2, link
  long unlink;  // unlink, unlinkat, rmdir
  long other;   // mkdir, chmod, fsync, futimens
  long bytesRead;
};

inline long QorCallTotal(const QorCallCounts* c) {
  return c->open + c->stat + c->read + c->write + c->lock + c->close + c->rename + c->unlink +
         c->other;
}

// The counts of this process (it must be linked with the counter, or have it preloaded).
QorCallCounts* qor_call_counts();
// Counts the calls under folder from now on (nullptr: none).
void qor_count_calls_under(const char* folder);
}
