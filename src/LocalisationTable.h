#pragma once

// The interface texts in every language (filled in by their own change).
class LocalisationTable
{
};
