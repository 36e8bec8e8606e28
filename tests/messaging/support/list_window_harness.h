#pragma once

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "framework/widgets/qor_app_t.h"
#include "framework/widgets/qor_frame.h"

namespace qor::test {

// An item list's window in this process: the application object of the program started for
// a user folder (without its event loop), its frame, document and view.
template <class Doc, class View>
class ListWindowHarness {
 public:
  class App : public CQorAppT<Doc> {
   public:
    App(std::string_view program, const std::string& userFolder) : CQorAppT<Doc>(program) {
      this->ParseConnectArgs("QorConnect 0 0 " + userFolder + " qor.ini login1");
      this->LoadOwnUserRecord();
    }
  };

  // The own record is read from the user directory now.
  ListWindowHarness(std::string_view program, const std::string& userFolder) : app_(program, userFolder) {}

  // Opens the window and selects the rows (0: the newest item).
  void Open(std::initializer_list<int> rows = {}) {
    frame_ = std::make_unique<CQorFrame>(app_.Program(), app_.Args().UserSettingsPath());
    ASSERT_TRUE(frame_->Create());
    document_ = std::make_unique<Doc>(app_.Context());
    view_ = new View(frame_.get(), document_.get());
    frame_->SetView(view_);
    view_->OnInitialUpdate();
    for (int row : rows) {
      view_->selectionModel()->select(view_->model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }

  CQorFrame* Frame() const { return frame_.get(); }
  Doc* Document() const { return document_.get(); }
  View* ViewWidget() const { return view_; }

 private:
  App app_;
  std::unique_ptr<CQorFrame> frame_;
  std::unique_ptr<Doc> document_;
  View* view_ = nullptr;
};

}  // namespace qor::test
