/*
 * Binds the entry's list access to the shared text-line functions that read a list and prepend to
 * it.
 */
#include "boards/whereabouts/destination_list_access.h"

#include "messaging/telmemo/common/text_line_list.h"

namespace qor {

DestinationListAccess TextLineDestinationLists() {
  return {&TextLineList::LoadTextLineList, &TextLineList::PrependTextLine};
}

}  // namespace qor
