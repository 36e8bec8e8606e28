#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Runs call in a child process as an ordinary user (root's override of file modes would
// hide a folder that cannot be written) and returns the text it gave, or "child failed".
namespace qor::test {

inline std::string CallUnprivileged(const std::function<std::string()>& call) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "child failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    const std::string text = call();
    const bool written = write(pipeEnds[1], text.data(), text.size()) ==
                         static_cast<ssize_t>(text.size());
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string text;
  char chunk[512];
  for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "child failed";
}

}  // namespace qor::test
