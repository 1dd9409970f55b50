/*
 * Zeroes the two answer counters in Settings; contain ends the reset quietly if a setter raises.
 */
#include "models/Statistics.h"

#include "Settings.h"
#include "platform/Contain.h"

void Statistics::resetStatistics()
{
    quvera::contain([] {
        Settings::setNumberCorrectAnswers(0);
        Settings::setNumberWrongAnswers(0);
    });
}
