/*
 * Joins the telephone memo reading document and view in one global application object, whose Run
 * result becomes the exit code.
 */
#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_view.h"

QOR_VERSION_BLOCK(QorSTel);

qor::CQorViewAppT<qor::ProgramIndex("QorSTel"), qor::CQorTelMemoReadDoc, qor::CQorTelMemoReadView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
