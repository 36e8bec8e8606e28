// Works on the address book of FOLDER as a second program of the same user would:
// "create COUNT" adds groups c0, c1, ... of one member each; "delete" deletes every group
// whose name starts with "d", reloading the list before each deletion. Prints "created N"
// or "deleted N".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "messaging/common/address_book.h"

namespace {

qor::UserRecord User(int number) {
  qor::UserRecord user;
  user.userNumber = static_cast<int16_t>(number);
  user.folderText = "00" + std::to_string(number);
  user.name = "user" + std::to_string(number);
  return user;
}

int FirstToDelete(const qor::AddressBook& book) {
  for (int i = 0; i < book.Groups().GetSize(); ++i) {
    if (book.Groups().GetAt(i).title.starts_with("d")) return i;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string op = argc > 2 ? argv[2] : "";
  if (op != "create" && op != "delete") {
    std::fprintf(stderr, "usage: qor_group_racer FOLDER create COUNT | FOLDER delete\n");
    return 2;
  }
  qor::AddressBook book(argv[1], User(1));
  int done = 0;
  if (op == "create") {
    const int count = argc > 3 ? std::atoi(argv[3]) : 0;
    for (int i = 0; i < count; ++i) {
      if (book.CreateGroup("c" + std::to_string(i), {qor::GroupMember::FromUser(User(2))})) ++done;
    }
    std::printf("created %d\n", done);
    return 0;
  }
  // Another deleter may take the chosen group first: that deletion then fails, and the
  // list is read again. Bounded, so that a fault ends the helper.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (book.LoadGroupList(book.GroupListPath()) < 0) break;
    const int index = FirstToDelete(book);
    if (index < 0) break;
    if (book.DeleteGroup(index)) ++done;
  }
  std::printf("deleted %d\n", done);
  return 0;
}
