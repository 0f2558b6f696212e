// The reference reader: every cell of every sheet through libfreexl, printed as text.
#include <freexl.h>
#include <stdio.h>
int main(int argc, char** argv)
{
    const void* handle = NULL;
    if (argc != 2 || freexl_open(argv[1], &handle) != FREEXL_OK)
        return 1;
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short s = 0; s < sheets; ++s) {
        // The dimensions and cell values below are those of the active sheet, so it has to be
        // selected first.
        freexl_select_active_worksheet(handle, s);
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                // The tab goes out before the cell is read, so a cell that fails or prints nothing
                // still keeps its column: "A", nothing, 5 gives A, two tabs, 5.
                if (c)
                    putchar('\t');
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    continue;
                // A cell of a type not named here prints nothing, though it has been read like the
                // others.
                if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
                    fputs(v.value.text_value, stdout);
                else if (v.type == FREEXL_CELL_INT)
                    printf("%d", v.value.int_value);
                else if (v.type == FREEXL_CELL_DOUBLE)
                    printf("%g", v.value.double_value);
            }
            putchar('\n');
        }
    }
    freexl_close(handle);
    return 0;
}
