#pragma once

#include <QString>

// The shortest text that reads back to the value, in single precision where the value is one
// (the calculation's values are), with a decimal comma and the minus sign U+2212: "7,51486",
// "−0,5", "1E−05".
QString ExactText(double value);
