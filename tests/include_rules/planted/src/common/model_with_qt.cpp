// Model code that includes Qt: the include check must refuse it.
#include <QString>
