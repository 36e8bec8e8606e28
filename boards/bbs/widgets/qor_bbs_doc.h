#pragma once

#include "boards/bbs/board_viewer.h"
#include "framework/widgets/qor_document.h"

namespace qor {

// CQorBbsDoc: the board viewer's boards and posts (BoardViewer) and the programs it started.
class CQorBbsDoc : public CQorDocument {
  Q_OBJECT
 public:
  explicit CQorBbsDoc(const ProgramContext& context);

  // OnNewDocument: the board list; the title is the login name.
  void OnNewDocument();

  BoardViewer& Viewer() { return viewer_; }
  const BoardViewer& Viewer() const { return viewer_; }

 private:
  BoardViewer viewer_;
};

}  // namespace qor
