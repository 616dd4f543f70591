# Reads what PresentTimes writes and prints, in milliseconds, the longest time the game took to
# present a frame from when it was last free (its last frame, or its last wait for input on a
# still screen) after the first frame, then the median of those times.
$1 == "W" { free = $2 }
$1 == "P" {
    if (previous) {
        since = free > previous ? free : previous
        times[++count] = $2 - since
    }
    previous = $2
    free = $2
}
END {
    if (count < 1) { exit 1 }
    longest = 0
    for (i = 1; i <= count; i++) { if (times[i] > longest) longest = times[i] }
    # Insertion sort: a run has a few hundred frames.
    for (i = 2; i <= count; i++) {
        value = times[i]
        for (j = i - 1; j >= 1 && times[j] > value; j--) times[j + 1] = times[j]
        times[j + 1] = value
    }
    printf "%.1f %.1f\n", longest / 1000, times[int((count + 1) / 2)] / 1000
}
