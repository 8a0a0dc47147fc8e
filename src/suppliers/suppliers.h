#pragma once

// The suppliers subsystem's operations: their records, their account lines (debts and
// payments with stored running balances) and the product lines of their invoices.
#include "suppliers/supplierinvoices.h"
#include "suppliers/supplierlines.h"
#include "suppliers/supplierrecords.h"
