/*
 * Joins the telephone memo document and view in a global application object; main only runs it.
 */
#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "messaging/telmemo/widgets/qor_tel_memo_doc.h"
#include "messaging/telmemo/widgets/qor_tel_memo_view.h"

QOR_VERSION_BLOCK(QorTel);

qor::CQorViewAppT<qor::ProgramIndex("QorTel"), qor::CQorTelMemoDoc, qor::CQorTelMemoView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
