#pragma once

// Per-language reference tables and quiz flows (filled in by their own change).
class ReferenceTables
{
};
