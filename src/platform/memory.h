#pragma once

// Keeps large freed blocks in the process instead of handing them back to the system at
// once. A search re-reads tens of thousands of rows at every keystroke; with the C library's
// defaults each of those buffers is mapped afresh and page-faulted in again, which made a
// keystroke several times slower than the query itself.
void keepLargeBlocksForReuse();

// Hands the freed memory the process keeps for reuse back to the system: once a long report
// or a large book is closed, the program shrinks to its size before it was opened.
void giveFreedMemoryBack();
