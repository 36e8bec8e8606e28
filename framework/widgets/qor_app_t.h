#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "framework/widgets/empty_view.h"
#include "framework/widgets/qor_app.h"
#include "framework/widgets/qor_document.h"

namespace qor {

// The application object of a program with its own document class: CreateView receives the
// program's document as that type, and ProgramDocument() hands it back, without a cast.
// The document class derives from CQorDocument and is made from the program's context unless
// the program overrides CreateProgramDocument.
template <class ProgramDoc>
class CQorAppT : public CQorApp {
 public:
  explicit CQorAppT(std::string_view programName) : CQorApp(programName) {}

  ProgramDoc* ProgramDocument() const { return document_; }

 protected:
  virtual std::unique_ptr<ProgramDoc> CreateProgramDocument() {
    return std::make_unique<ProgramDoc>(Context());
  }
  // The view widget of the program's document.
  virtual QWidget* CreateView(CQorFrame* frame, ProgramDoc* document) {
    (void)frame;
    (void)document;
    return new CEmptyView;
  }

 private:
  std::unique_ptr<CQorDocument> CreateDocument() final {
    std::unique_ptr<ProgramDoc> document = CreateProgramDocument();
    document_ = document.get();
    return document;
  }
  QWidget* CreateDocumentView(CQorFrame* frame, CQorDocument* /*document*/) final {
    return CreateView(frame, document_);
  }

  ProgramDoc* document_ = nullptr;
};

// The application object of a program whose application adds nothing of its own: the
// document of kPrograms[Program] made from the context, its view made from the frame and the
// document. A program's main() names the three.
template <size_t Program, class ProgramDoc, class View>
class CQorViewAppT : public CQorAppT<ProgramDoc> {
  static_assert(Program < kPrograms.size(), "a program of the table");

 public:
  CQorViewAppT() : CQorAppT<ProgramDoc>(kPrograms[Program].name) {}

 protected:
  QWidget* CreateView(CQorFrame* frame, ProgramDoc* document) override {
    if constexpr (std::is_constructible_v<View, CQorFrame&, ProgramDoc&>) {
      return new View(*frame, *document);
    } else {
      return new View(frame, document);
    }
  }
};

}  // namespace qor
