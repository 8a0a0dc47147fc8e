#pragma once

// The question before deleting one record: "Bu Kaydı Silmek İstediğinize Emin misiniz ?"
// with Yes and No; true on Yes.
bool confirmSingleDelete();

// The last step before deleting many records, after the screen's own questions: a notice,
// then the capital question in an input box. True only when the answer, in upper case
// by the plain a-z rule, is the expected one; a wrong answer or Cancel shows that the
// deletion was called off and answers false.
bool confirmBulkDelete();
