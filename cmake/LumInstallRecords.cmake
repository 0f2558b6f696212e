# Where the record of an install into $DESTDIR and a prefix lies: one file a place, so
# that installs into several places are each removed on their own.
function(lum_install_record_file records prefix result)
    string(MD5 key "$ENV{DESTDIR}|${prefix}")
    set(${result} "${records}/${key}.txt" PARENT_SCOPE)
endfunction()
